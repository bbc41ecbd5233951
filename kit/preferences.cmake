# Sources of this part of the kit are listed here.
